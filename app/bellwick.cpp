// Entry point of the Bellwick edition: the main menu on the process's own console.
#include <iostream>

#include "console/console.h"
#include "console/edition.h"
#include "console/main_menu.h"

int main() {
    tessarin::Console console{std::cin, std::cout};
    return tessarin::main_menu(console, tessarin::Edition::kBellwick);
}
