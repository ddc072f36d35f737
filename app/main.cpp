#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "desktop/FontConfiguration.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    if (const auto answered = answerCommandLine({argv, static_cast<std::size_t>(argc)}, std::cout))
        return *answered;
    auto fontConfiguration = readFontConfigurationAhead();
    QApplication application(argc, argv);
    return runProgram(application, fontConfiguration);
}
