/* Read before each of FreeType's files in the browser build (scripts/web.sh): its module list is ours. */
#define FT_CONFIG_MODULES_H "lv-ftmodule.h"
