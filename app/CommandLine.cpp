/*
 * Scans the arguments after the program's name in order; the first --version or --help prints its
 * text and gives exit code 0, and anything else lets the program start.
 */
#include "app/CommandLine.h"

#include <string_view>

#ifndef LEXIWREN_VERSION
#error "LEXIWREN_VERSION must name the program's version"
#endif

std::optional<int> answerCommandLine(std::span<char* const> arguments, std::ostream& out)
{
    // An empty span has no program name to skip, so the subspan starts at 0 rather than past its
    // end.
    for (std::string_view argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
        if (argument == "--version") {
            out << "lexiwren " LEXIWREN_VERSION "\n";
            return 0;
        }
        if (argument == "--help") {
            out << "使い方: lexiwren [--help | --version]\n"
                   "英単語の練習プログラムを開きます。\n"
                   "英→和・和→英の問題と、単語リストの編集ができます。\n"
                   "\n"
                   "  --help     この説明を表示して終了します\n"
                   "  --version  版番号を表示して終了します\n";
            return 0;
        }
    }
    return std::nullopt;
}
