// Entry point: everything happens in runProgram.
#include "app/PCmain.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
