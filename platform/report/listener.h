#pragma once

#include "platform/report/layout.h"

namespace zepo::report {

/// A text about to be laid out; a listener may change the text, the colour and the font.
struct FieldProperties {
    QString text;
    QColor colour;
    Font font;
    /// Whether the value of its first placeholder is a number below zero.
    bool negative = false;
    /// The room that the text has.
    double width = 0;
};

struct RunPosition {
    /// 0 while pages are only laid out, 1 when they are output.
    int pass = 0;
    int page = 1;
};

/// Takes part in one run of a report. The hooks that take a node are called for objects with user data.
class ReportListener {
public:
    virtual ~ReportListener() = default;

    /// The picture by which a text value is really written.
    [[nodiscard]] virtual QString textPicture(const QString& picture) const { return picture; }
    virtual void evaluateContents(const Node&, FieldProperties&) {}
    /// For an object that stands directly in the flow of the page.
    virtual void adjustObjectSize(const Node&, RunPosition, double& /*height*/) {}
    /// Whether the object is drawn. It is asked once or more in each pass.
    virtual bool render(const Node&, RunPosition, double /*top*/) { return true; }
    /// `page` and `pageTotal` are 0 while they are not known.
    virtual void doStatus(const QString& /*text*/, int /*page*/, int /*pageTotal*/) {}
};

} // namespace zepo::report
