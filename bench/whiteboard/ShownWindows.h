// The windows Quorvin has on screen once it has started, without anything
// behind them: the same kinds and numbers of windows made and shown by a
// program that does nothing else. Its start against the minimal window is
// the least any program showing that start could take on this system.
#pragma once

// Creates those windows, shows them and turns the message loop; answers the
// instance-search message as the minimal window does.
int RunShownWindows();

// What a census of one process's windows counted.
struct WindowCensus
{
    int shownTopLevel = 0;
    int shownChildren = 0;
    int hiddenTopLevel = 0;
    int hiddenChildren = 0;
};

// Counts the windows of the process pid (children of children included).
// A child counts as shown when it and all its parents are visible.
WindowCensus CountWindows(unsigned long pid);
