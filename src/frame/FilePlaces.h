// SPDX-License-Identifier: MIT
#pragma once
// The places where a user keeps files, as the program's file dialogs list
// them: the home folder, the program folder and the mounted volumes.

#include <QString>
#include <QStringList>

namespace ralvo {

// A folder without its trailing "/" ("/" for the root).
QString ilmanLoppuviivaa(const QString& kansio);
// Home, the program folder, then every mounted volume; no duplicates.
QStringList TiedostoPaikat();
// The place that stands for the diskette drive "a:\": the first removable
// volume mounted (under /media or /run/media), else the home folder.
QString LevykeasemanPaikka();

}  // namespace ralvo
