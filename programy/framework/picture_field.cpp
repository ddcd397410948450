/*
 * Ties a picture box and three buttons to one byte field of a record. Importing and deleting write
 * the field and then refresh the form, whose rules bring the picture and its visibility up to
 * date; exporting only reads. The record is changed in memory through set(), and nothing here
 * saves it.
 */
#include "programy/framework/picture_field.h"

#include "platform/files.h"
#include "platform/image_type.h"
#include "programy/framework/binder.h"
#include "programy/framework/mscomdlg.h"
#include "programy/framework/picture_box.h"

namespace zepo {
namespace {

/// A BMP, GIF or JPEG file that can also be shown: one that only begins like one would be an empty frame.
/// It is read as the card, the logo and the printouts read it, by its content.
bool isSupportedPicture(const QByteArray& file)
{
    return !imageext(file).isEmpty() && !readPicture(file).isNull();
}

} // namespace

PictureField::PictureField(Pform& form, Record& record, const Field<QByteArray>& field, Wording wording)
    : m_form(form), m_record(record), m_field(field), m_wording(std::move(wording))
{}

QWidget& PictureField::picture() const
{
    auto* box = new PictureBox;
    box->setObjectName(m_field.name());
    // The lambdas copy the whole object, so the field and the wording live on in them. The form
    // and the record are held by reference and must outlive the controls.
    m_form.showWhen(*box, [*this] { return hasPicture(); });
    m_form.onRefresh([*this, box] { box->setPicture(m_record[m_field]); });
    return *box;
}

QWidget& PictureField::buttons() const
{
    const Binder ui(m_form);
    const auto present = [*this] { return hasPicture(); };
    return row({
        ui.button("&Import", [*this] { importPicture(); })
            .picture("import")
            .tip(m_wording.importTip)
            .enabledWhen(std::not_fn(present)),
        ui.button("&Vymazat", [*this] { deletePicture(); })
            .picture("delete")
            .tip(m_wording.deleteTip)
            .enabledWhen(present),
        ui.button("&Export", [*this] { exportPicture(); })
            .picture("export")
            .tip(m_wording.exportTip)
            .enabledWhen(present),
    });
}

void PictureField::importPicture() const
{
    const QString path = mscomdlg(
        m_form, {.type = FileRequest::GetPict, .filter = "Obrázek (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"});
    // Without a path the import ends with the record untouched.
    if (path.isEmpty())
        return;
    const QByteArray file = readFile(path);
    // Tested before set(), so a refused file never reaches the record.
    if (!isSupportedPicture(file)) {
        Message refusal = inputError(m_wording.unsupported, "Podporované formáty jsou BMP, JPG, GIF.");
        refusal.instruction = m_wording.importInstruction;
        m_form.messagebox(refusal);
        return;
    }
    m_record.set(m_field, file);
    m_form.refresh();
}

void PictureField::deletePicture() const
{
    const Message sure =
        question("Vymazat " + m_wording.name, "Opravdu chcete vymazat " + m_wording.name + '?',
                 "Obrázek bude nenávratně ztracen! Pokud si jej chcete uchovat, napřed jej vyexportujte.");
    // Any answer but Ano leaves the picture in place; the refresh below runs either way.
    if (m_form.messagebox(sure) == Button::Ano)
        m_record.set(m_field, {});
    m_form.refresh();
}

void PictureField::exportPicture() const
{
    // The extension comes from the stored bytes, not from a remembered file name: type "gif" and a
    // name "Logo" suggest "Logo.gif".
    const QString type = imageext(m_record[m_field]);
    const QString path =
        mscomdlg(m_form, {.type = FileRequest::PutPict,
                          .filter = m_wording.exportFilter.arg(type),
                          .fileName = safeFileName(m_record[m_wording.fileName].trimmed()) + u'.' + type});
    if (!path.isEmpty())
        writeFile(path, m_record[m_field]);
}

} // namespace zepo
