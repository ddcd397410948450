#pragma once

#include "platform/error.h"

namespace zepo::report {

/// A layout that cannot be read or does not fit its data. The text says where, for the layout's author.
class LayoutError : public Error {
public:
    using Error::Error;
};

} // namespace zepo::report
