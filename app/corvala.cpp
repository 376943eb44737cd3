// Entry point of the Corvala edition: the main menu on the process's own console.
#include "console/edition.h"
#include "console/edition_main.h"

int main() {
    return tessarin::run_edition(tessarin::Edition::kCorvala, "Corvala");
}
