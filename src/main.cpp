// Placeholder until the main window exists: finds the program directory and ends.
#include "platform/program_directory.h"

int main() {
    const movira::platform::RunningProgramDirectory directory;
    return directory.path().empty() ? 1 : 0;
}
