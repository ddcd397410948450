#pragma once

#include "report/directives.h"

namespace zepo {

class Context;

/// The listener of one run of one report: it carries out the layout's directives, writes account numbers
/// by the firm's mask and shows the progress for as long as it lives.
class MyRootListener : public report::ReportListener {
public:
    explicit MyRootListener(const Context& context);
    ~MyRootListener() override;

    [[nodiscard]] QString textPicture(const QString& picture) const override;
    void evaluateContents(const report::Node& node, report::FieldProperties& field) override;
    void adjustObjectSize(const report::Node& node, report::RunPosition at, double& height) override;
    bool render(const report::Node& node, report::RunPosition at, double top) override;
    void doStatus(const QString& text, int page, int pageTotal) override;

private:
    const Directives& directivesOf(const report::Node& node);

    const Context& m_context;
    DirectiveState m_state;
    std::map<const report::Node*, Directives> m_directives;
};

/// The listener of the text PDF, which takes fonts and colours from the layout and not from directives.
class PdfListener : public MyRootListener {
public:
    using MyRootListener::MyRootListener;

    void evaluateContents(const report::Node&, report::FieldProperties&) override {}
};

} // namespace zepo
