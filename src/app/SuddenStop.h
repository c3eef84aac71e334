#pragma once
// Termination signals (SIGTERM, SIGHUP, SIGINT: the desktop session ends, the terminal closes,
// Ctrl+C). The handler only raises a flag; the main loop sees it between frames, makes the
// emergency save and exits cleanly.
void installSuddenStopHandlers();
bool suddenStopRequested();
// For tests: raise or lower the flag as the handler would.
void setSuddenStopRequested(bool requested);
