#pragma once

#include "programy/assets/template_fields.h"

namespace zepo {

/// What the cards of long-term and of small assets share. A card posts nothing, so it can be changed in any
/// year.
class AssetCard : public Document {
public:
    /// Its rows of `odkazy` that lead to documents, with the `doklad` and `cislo` of those. There is always
    /// one at least, so that the user has a row to fill; those left empty are not saved.
    Records related;

    void addRelated();
    void removeRelated(int row);
    /// Looks up the series and numbers again.
    void fdoklady();

protected:
    /// A copy takes the same fields from its source as a new card does from a template.
    AssetCard(Context& context, const DocumentKind& kind, const TemplateFields& inherited);

    void prepare(OpenMode mode, qint64 key) override;
    bool mayChange() const override { return true; }
    void stored(const DocumentData& written) override;

    void checkCentre();

private:
    void loadRelated();

    const TemplateFields& m_inherited;
    qint64 m_relatedTo = 0;
};

} // namespace zepo
