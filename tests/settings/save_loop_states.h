#pragma once

#include "settings/settings_document.h"

namespace zelvora {

// The two large states the save loop alternates between (about 300 KB each); only complete files
// read back as one of them.
inline SettingsState SaveLoopState(int which) {
    SettingsState state;
    const QString line = QString(150, which == 0 ? QChar(u'あ') : QChar(u'イ'));
    for (int n = 0; n < 1000; ++n) {
        state.slip.Maddres.append(line + QString::number(n));
    }
    state.slip.Ename = which == 0 ? QStringLiteral("最初") : QStringLiteral("二番目");
    return state;
}

}  // namespace zelvora
