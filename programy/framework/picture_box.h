#pragma once

#include <QWidget>

namespace zepo {

/// Shows a stored picture whole, as large as the box allows without changing its proportions.
class PictureBox : public QWidget {
public:
    PictureBox();

    /// The bytes of a picture file.
    void setPicture(const QByteArray& file);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray m_file;
    QPixmap m_picture;
};

} // namespace zepo
