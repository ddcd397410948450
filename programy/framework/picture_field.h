#pragma once

#include "platform/record.h"

class QWidget;

namespace zepo {

class Pform;

/// The controls of a picture that is stored in a record as the bytes of its file. They keep what they need,
/// so this object may go once they are made.
class PictureField {
public:
    struct Wording {
        /// What "Vymazat …" asks about.
        QString name;
        QString importTip;
        QString deleteTip;
        QString exportTip;
        /// The refusal of a file that is no picture.
        QString importInstruction;
        QString unsupported;
        /// "%1" is the picture's type.
        QString exportFilter;
        /// The field that an exported file is named after.
        Field<QString> fileName;
    };

    PictureField(Pform& form, Record& record, const Field<QByteArray>& field, Wording wording);

    /// Hidden while there is none.
    QWidget& picture() const;
    /// "Import", "Vymazat" and "Export".
    QWidget& buttons() const;

private:
    bool hasPicture() const { return !m_record[m_field].isEmpty(); }
    void importPicture() const;
    void deletePicture() const;
    void exportPicture() const;

    Pform& m_form;
    Record& m_record;
    Field<QByteArray> m_field;
    Wording m_wording;
};

} // namespace zepo
