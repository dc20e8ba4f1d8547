// Process entry.
#include "core/App.h"

int main(int argc, char** argv) { return startup::processEntry(argc, argv); }
