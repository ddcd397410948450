#pragma once

#include "programy/documents/document_template.h"

namespace zepo {

/// A template that consists of its head alone.
class HeadTemplate : public DocumentTemplate {
public:
    using DocumentTemplate::DocumentTemplate;

protected:
    void complete() override { rows.clear(); }
};

} // namespace zepo
