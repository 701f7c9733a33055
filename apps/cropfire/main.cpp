/*
 * Hands the command line to RunApp and returns its exit code.
 */
#include "App.h"

int main(int argc, char** argv) { return Cropfire::RunApp(argc, argv); }
