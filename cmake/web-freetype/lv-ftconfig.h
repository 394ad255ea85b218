/* Read before each of FreeType's files in the browser build (scripts/web.sh): its module list and options are ours. */
#define FT_CONFIG_MODULES_H "lv-ftmodule.h"
#define FT_CONFIG_OPTIONS_H "lv-ftoption.h"
