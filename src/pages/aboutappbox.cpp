/*
 * Builds the about box from a picture made for the application title and centres it on the primary
 * screen. The constructor does all the setup, and the key handler keeps Escape from closing the
 * box.
 */
#include "pages/aboutappbox.h"

#include "app/core/startupsequence.h"
#include "look/artwork.h"
#include "widgets/dragpicture.h"
#include "widgets/statebutton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

AboutAppBox::AboutAppBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_picture(new DragPicture(this)),
      m_close(new StateButton(this))
{
    // Closing deletes the object, so it must be created with new and its pointer not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("درباره برنامه"));
    setFixedSize(art::aboutbox::size);

    const art::AboutBoxArt art = art::aboutBox(applicationTitle());
    m_picture->setPicture(art.picture);
    m_close->setPictures(art.close);
    m_close->move(art::aboutbox::close.topLeft());
    connect(m_close, &StateButton::clicked, this, &QDialog::close);

    // The available area leaves out space reserved for taskbars. Without a screen the box is not
    // moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), art::aboutbox::size);
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void AboutAppBox::keyPressEvent(QKeyEvent *event)
{
    // The box closes only by its button or the window system's close command: Escape, which
    // a dialog would take as a cancel, is ignored.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
