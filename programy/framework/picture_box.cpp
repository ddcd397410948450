#include "programy/framework/picture_box.h"

#include "platform/image_type.h"

#include <QPainter>

namespace zepo {

PictureBox::PictureBox()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureBox::setPicture(const QByteArray& file)
{
    if (file == m_file)
        return;
    m_file = file;
    m_picture = QPixmap::fromImage(readPicture(file));
    update();
}

QSize PictureBox::sizeHint() const
{
    return QSize(16, 6) * fontMetrics().height();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fills the frame as far as the picture's proportions allow, however large the picture is.
    painter.drawPixmap(QRect({}, m_picture.size().scaled(size(), Qt::KeepAspectRatio)), m_picture);
}

} // namespace zepo
