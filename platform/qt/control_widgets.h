#pragma once

// Widgets that draw a control the way the program's design shows it where
// Qt's own widgets look different: graphical command buttons, picture
// buttons, focus frames, panels, the splash picture and the folder list.

#include "platform/controls.h"
#include "platform/window.h"

#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>

namespace mubo::qt {

// A command button painted in its back colour, raised, sunken while pressed.
class CommandButtonWidget : public QPushButton {
public:
    CommandButtonWidget(CommandButton& button, QWidget* parent);
    void setColours(const QColor& fore, const QColor& back);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CommandButton& button_;
    QColor fore_, back_;
};

// A picture at its natural size on the back colour; clicking it clicks the control.
class PictureButtonWidget : public QAbstractButton {
public:
    explicit PictureButtonWidget(QWidget* parent);
    void setPicture(Picture p, const QColor& back);
    Picture picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_ = Picture::None;
    QColor back_;
};

// The splash picture, at its natural size or stretched over the widget.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent);
    void setPicture(Picture p, bool stretch);
    bool stretched() const { return stretch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_ = Picture::None;
    bool stretch_ = false;
};

// A rectangle outline; the widget is the shape's rectangle grown by the
// border width, so that the outline stands just outside what it frames.
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent);
    void setBorder(const QColor& colour, int width);
    QColor borderColour() const { return colour_; }
    int borderWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int width_ = 1;
};

// A panel with an etched border and its caption in the top edge.
class FramePanel : public QWidget {
public:
    explicit FramePanel(QWidget* parent);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// Check boxes and option buttons that leave their state to the model: a
// click asks the model, and the next sync shows what it decided. The
// caption wraps within the control and the whole control takes the click.
class ModelCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
};

class ModelRadioButton : public QRadioButton {
public:
    explicit ModelRadioButton(QWidget* parent);

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
};

// The folders from the root down to the current one, then its sub-folders,
// each indented one step further than its parent.
class FolderListView : public QListWidget {
public:
    FolderListView(FolderList& folders, Window& window, QWidget* parent);
    // Draws the model's rows; a hidden list draws them when it is shown.
    void syncRows();

    std::function<void()> onFocusTaken; // after a press has moved the model's focus here

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override; // with a ring while it has the focus
    void showEvent(QShowEvent* event) override;

private:
    void fillRows();
    int rowAt(const QPoint& pos) const;
    FolderList& folders_;
    Window& window_;
    bool rowsStale_ = false;
};

} // namespace mubo::qt
