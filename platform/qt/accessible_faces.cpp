#include "platform/qt/accessible_faces.h"

#include "platform/qt/control_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace mubo::qt {

namespace {

constexpr const char* kLiveStatus = "muboLiveStatus";

class OptionButtonFace : public QAccessibleWidget {
public:
    explicit OptionButtonFace(ModelRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = button()->text();
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action == pressAction()) button()->click();
        else QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

class LiveStatusFace : public QAccessibleWidget {
public:
    explicit LiveStatusFace(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = static_cast<QLabel*>(widget())->text();
        return s;
    }
};

QAccessibleInterface* faceFor(const QString&, QObject* object)
{
    if (auto* option = dynamic_cast<ModelRadioButton*>(object)) return new OptionButtonFace(option);
    if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kLiveStatus).toBool())
        return new LiveStatusFace(label);
    return nullptr;
}

} // namespace

void installAccessibleFaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(faceFor);
        return true;
    }();
    (void)installed;
}

void markLiveStatus(QWidget* label) { label->setProperty(kLiveStatus, true); }

} // namespace mubo::qt
