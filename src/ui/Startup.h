#pragma once

// Starts the program: the windows in their order, then the message loop.
int runProgram(int argc, char *argv[]);
