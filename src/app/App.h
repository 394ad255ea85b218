// The program's entry: parses the command line and runs the chosen mode.
#pragma once

namespace lv {

int runApp(int argc, char** argv);

}  // namespace lv
