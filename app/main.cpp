/*
 * Answers command-line requests without any window; otherwise starts reading the font
 * configuration early, then builds the application and runs the program.
 */
#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "desktop/FontConfiguration.h"
#include "desktop/InputMethodModule.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    // A set result means the command line was answered, and it holds the exit code.
    if (const auto answered = answerCommandLine({argv, static_cast<std::size_t>(argc)}, std::cout))
        return *answered;
    // Before any other thread runs: the environment is changed.
    chooseInputMethodModule();
    auto fontConfiguration = readFontConfigurationAhead();
    QApplication application(argc, argv);
    return runProgram(application, fontConfiguration);
}
