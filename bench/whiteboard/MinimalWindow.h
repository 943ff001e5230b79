// The least a Windows program does to show a window: it registers a class,
// opens one window, paints it white and turns its message loop. It answers
// the program's instance-search message, so that a benchmark can tell when
// it is up the same way it tells Quorvin is.
#pragma once

int RunMinimalWindow();

// The minimal window's class, registered: white, answers the search message,
// ends the message loop when one of its windows is closed.
const wchar_t* RegisterMinimalWindowClass();

// Turns the message loop until it ends.
int RunMessageLoop();

// The registered message a running Quorvin answers with its own number.
unsigned InstanceSearchMessage();
