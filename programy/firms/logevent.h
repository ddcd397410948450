#pragma once

#include "programy/framework/list_form.h"

namespace zepo {

/// The event log of the open firm, with the newest event at the bottom.
class Logevent : public ListForm {
public:
    explicit Logevent(const Opening& opening);

protected:
    std::optional<Records> readRows(const ListCondition& condition) override;

private:
    bool deleteEvents(const Record& current);
};

} // namespace zepo
