#include "app/InputSnapshot.h"

namespace {
InputSnapshot frameInput;
}

const InputSnapshot& currentInput() { return frameInput; }
void setCurrentInput(const InputSnapshot& snapshot) { frameInput = snapshot; }
