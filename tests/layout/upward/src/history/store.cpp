#include "history/store.h"
#include "slip/record.h"
#include "settings/doc.h"
