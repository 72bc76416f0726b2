#include "app/Windowed.h"

#include <iostream>

namespace revline {

int runWindowed(const AppOptions&) {
    std::cerr << "revline: windowed play is not built yet; use --headless\n";
    return 2;
}

}  // namespace revline
