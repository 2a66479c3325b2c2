// skrivo-draw: renders a drawing script (standard input) with the drawing layer and writes the
// surface as a binary PPM (standard output). Exit status 2 and one line on standard error for a
// malformed script.
#include <iostream>

#include "tools/skrivo-draw/DrawScript.h"

int main() {
    std::ios::sync_with_stdio(false);
    DrawScript script;
    std::string error;
    if (!script.Run(std::cin, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    if (!script.WritePpm(std::cout)) {
        std::cerr << "cannot write the picture\n";
        return 1;
    }
    return 0;
}
