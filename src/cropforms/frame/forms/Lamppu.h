// SPDX-License-Identifier: MIT
#pragma once
// The planning windows' lamp picture: a yellow bulb beside a need or limit.

#include <QPixmap>

namespace ralvo {

QPixmap LampunKuva();

}  // namespace ralvo
