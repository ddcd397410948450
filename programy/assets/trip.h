#pragma once

#include "programy/assets/template_fields.h"
#include "programy/documents/document_template.h"

namespace zepo {

/// What a trip takes from a template, or from the trip that it is a copy of.
const TemplateFields& tripFields();

/// The head of a trip, or the trip that a template describes.
Record tripOf(const Document& tripOrTemplate);
/// Only tax records post trips, and only those in a private vehicle.
bool mayPostTrip(const Document& tripOrTemplate);

/// A trip of the trip log. When it is posted, `spojeni` is the key of its entry in the cash journal, and
/// every save brings that entry in step.
class Trip : public Document {
public:
    explicit Trip(Context& context);

    /// `zauctovat`, `doklad` and `analytika`, as a template keeps them. The trip does not store them: they
    /// are read from its entry. Report a change to `headChanged`.
    Record posting;

protected:
    void prepare(OpenMode mode, qint64 key) override;
    void check() override;
    void stored(const DocumentData& written) override;

private:
    bool posts() const { return posting[f::zauctovat] != 0; }
    void fillDefaults();
    void rememberPostingOf(const Record& trip);
    void offerRememberedPosting();
    void checkPosting();
    qint64 writeEntry();

    /// The series and category that ticking the box offers.
    Record m_remembered;
    /// The stored trip whose posting has been read.
    qint64 m_postingOf = 0;
    bool m_removesEntry = false;
};

void addTripTemplateRules(Document& tripTemplate);

} // namespace zepo
