#pragma once

#include "platform/report/listener.h"

#include <map>
#include <memory>

namespace zepo {

/// What the directives of one run share.
struct DirectiveState {
    struct Marks {
        std::optional<double> start;
        std::optional<double> end;
    };

    bool printfont = true;
    /// By page: the tops of its FAKTURA marks.
    std::map<int, Marks> nOdsazeni;
};

/// One line "*:LISTENER||NAME||parameter" of an object's user data. It lives through both passes.
class Directive {
public:
    virtual ~Directive() = default;

    virtual void doevaluatecontents(report::FieldProperties&) {}
    virtual void doadjustobjectsize(report::RunPosition, double& /*height*/) {}
    /// False keeps the object from being drawn.
    virtual bool dobeforerender(report::RunPosition, double /*top*/) { return true; }
};

using Directives = std::vector<std::unique_ptr<Directive>>;

/// The directives of a user-data text in their order. Other lines and unknown names are passed over.
Directives getfrxdirectives(const QString& userData, DirectiveState& state);

} // namespace zepo
