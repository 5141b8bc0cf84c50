#pragma once
// Hot keys grabbed from the X server (XGrabKey on the root window).

#include "platform/HotKeys.h"

// None where the program does not run on X11.
HotKeys* createX11HotKeys(QObject* parent);
