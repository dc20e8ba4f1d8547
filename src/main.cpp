// Process entry.
#include "startup/App.h"

int main(int argc, char** argv) { return startup::processEntry(argc, argv); }
