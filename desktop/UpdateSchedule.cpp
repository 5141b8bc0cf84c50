/*
 * A check is due once 1, 7 or 28 days have passed since the last one; Never is never due.
 */
#include "desktop/UpdateSchedule.h"

bool UpdateCheckDue(UpdateSchedule schedule, int today, int lastCheckDay)
{
    switch (schedule) {
    case UpdateSchedule::Daily: return today >= lastCheckDay + 1;
    case UpdateSchedule::Weekly: return today >= lastCheckDay + 7;
    case UpdateSchedule::Monthly: return today >= lastCheckDay + 28;
    case UpdateSchedule::Never: return false;
    }
    return false;
}
