#pragma once

#include "programy/framework/pform.h"
#include "programy/framework/workspace.h"

namespace zepo {

/// A small window beside the work. Over a modal editor it is modal too, or the editor would block it.
class DeskTool : public Pform {
protected:
    explicit DeskTool(const Opening& opening)
        : Pform(opening, opening.workspace.hasModal() ? Kind::Modal : Kind::Floating)
    {}
};

} // namespace zepo
