#include "history/store.h"
#include "settings/doc.h"
#include "slip/record.h"
