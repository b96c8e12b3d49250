#include "views/b.h"
