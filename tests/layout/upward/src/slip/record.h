#pragma once
#include <QString>
#include "platform/text.h"
#include "settings/doc.h"
