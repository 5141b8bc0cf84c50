#pragma once
// When the automatic update check is due, by the "Auto Check" choice.

enum class UpdateSchedule { Daily, Weekly, Monthly, Never };

// Days are counted from 1 January 2014 (day 1).
bool UpdateCheckDue(UpdateSchedule schedule, int today, int lastCheckDay);
