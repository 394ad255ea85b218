// The lumivax program: play in a window, or run headless for tests, autoplay and screenshots.
#include "app/App.h"

int main(int argc, char** argv) {
    return lv::runApp(argc, argv);
}
