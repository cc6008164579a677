/*
 * This is the program's entry point: the JUCE macro creates and runs the application object.
 */
#include "app/CorvanaApplication.h"

START_JUCE_APPLICATION (Quorvex_CorvanaApplication)
