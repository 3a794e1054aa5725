#pragma once

#include <QIcon>
#include <QPixmap>
#include <functional>

namespace toolkit {

// An icon whose picture is read when it is first drawn or asked for, not when it is made: the
// windows' pictures are needed only once a window is shown, which the start need not wait for.
QIcon LazyIcon(std::function<QPixmap()> read);

}  // namespace toolkit
