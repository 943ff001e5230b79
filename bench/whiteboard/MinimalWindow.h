// The least a Windows program does to show a window: it registers a class,
// opens one window, paints it white and turns its message loop. It answers
// the program's instance-search message, so that a benchmark can tell when
// it is up the same way it tells Quorvin is.
#pragma once

int RunMinimalWindow();

// The registered message a running Quorvin answers with its own number.
unsigned InstanceSearchMessage();
