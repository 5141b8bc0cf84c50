#include "platform/KeyboardAccess.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A control's keys, its focus mark and what a screen reader hears of it; a child of the control.
class ControlAccess : public QObject {
public:
    explicit ControlAccess(QWidget* control) : QObject(control), control_(control)
    {
        setObjectName("controlAccess");
        control->installEventFilter(this);
    }
    static ControlAccess* of(const QObject* object)
    {
        return object ? object->findChild<ControlAccess*>("controlAccess", Qt::FindDirectChildrenOnly) : nullptr;
    }

    std::function<void()> press;
    std::function<QString(int)> words;
    std::function<void(int)> apply;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != control_) return false;
        if (event->type() == QEvent::Paint && control_->hasFocus()) {
            static_cast<QObject*>(control_)->event(event);   // the control's own picture, then the mark over it
            drawFocusMark();
            return true;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (press) press();
            else if (auto button = qobject_cast<QAbstractButton*>(control_)) button->click();
            else return false;
            return true;
        case Qt::Key_Space:
            if (!press) return false;   // a button presses itself
            if (!key->isAutoRepeat()) press();
            return true;
        case Qt::Key_Escape: {
            // Back to the window's own keys (the player's picture); a window that takes no keys leaves Esc to its dialog.
            QWidget* window = control_->window();
            if (window->focusPolicy() == Qt::NoFocus) return false;
            window->setFocus(Qt::OtherFocusReason);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // Black outside, amber inside: one of the two shows on the dark title bars and on the light panels alike.
    void drawFocusMark()
    {
        QPainter painter(control_);
        painter.setBrush(Qt::NoBrush);
        const QRect edge = control_->rect();
        painter.setPen(Qt::black);
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(255, 190, 0));
        painter.drawRect(edge.adjusted(1, 1, -2, -2));
    }

    QWidget* control_;
};

// A label or picture that acts as a button.
class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(QWidget* control) : QAccessibleWidget(control, QAccessible::Button) {}
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        const ControlAccess* access = ControlAccess::of(object());
        if (name == pressAction() && access && access->press) access->press();
        else QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return name == pressAction() ? QStringList{"Space"} : QAccessibleWidget::keyBindingsForAction(name);
    }
};

// A slider read as its value in words: the value text and, unless the control says otherwise, the description,
// which is what screen readers on the desktop's bus read beside the bare number.
class SpokenSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpokenSliderAccessible(QAbstractSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text part) const override
    {
        if (part == QAccessible::Value || (part == QAccessible::Description && widget()->accessibleDescription().isEmpty()))
            return words();
        return QAccessibleWidget::text(part);
    }
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override
    {
        const int chosen = qBound(slider()->minimum(), value.toInt(), slider()->maximum());
        const ControlAccess* access = ControlAccess::of(object());
        if (access && access->apply) access->apply(chosen);
        else slider()->setValue(chosen);
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(object()); }
    QString words() const
    {
        const ControlAccess* access = ControlAccess::of(object());
        return access && access->words ? access->words(slider()->value()) : QString::number(slider()->value());
    }
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    auto control = qobject_cast<QWidget*>(object);
    const ControlAccess* access = ControlAccess::of(control);
    if (!access) return nullptr;
    if (auto slider = qobject_cast<QAbstractSlider*>(control); slider && access->words) return new SpokenSliderAccessible(slider);
    if (access->press) return new PressableAccessible(control);
    return nullptr;
}

ControlAccess& accessOf(QWidget* control)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
    if (ControlAccess* access = ControlAccess::of(control)) return *access;
    return *new ControlAccess(control);
}

// Qt makes a control's interface as soon as the control reports a change (its first value, its name), which
// may be before it was made a button or a spoken slider here: such an interface is dropped, so the next
// question finds the one made for it.
void forgetEarlierInterface(QWidget* control)
{
    QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(control);
    if (earlier && !dynamic_cast<PressableAccessible*>(earlier) && !dynamic_cast<SpokenSliderAccessible*>(earlier))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}

} // namespace

void MakeTabStop(QWidget* control, const QString& name)
{
    if (!(control->focusPolicy() & Qt::TabFocus)) control->setFocusPolicy(Qt::TabFocus);
    if (!name.isEmpty()) control->setAccessibleName(name);
    accessOf(control);
}

void MakePressable(QWidget* control, const QString& name, std::function<void()> press)
{
    accessOf(control).press = std::move(press);
    MakeTabStop(control, name);
    forgetEarlierInterface(control);
}

void MakeSpokenSlider(QAbstractSlider* slider, const QString& name, std::function<QString(int)> words,
                      std::function<void(int)> apply)
{
    ControlAccess& access = accessOf(slider);
    access.words = std::move(words);
    access.apply = apply;
    MakeTabStop(slider, name);
    if (apply) {
        // A key's step lands in the slider after this signal: its new place goes to the player now.
        QObject::connect(slider, &QAbstractSlider::actionTriggered, &access, [slider, apply](int action) {
            if (action != QAbstractSlider::SliderMove) apply(slider->sliderPosition());
        });
    }
    forgetEarlierInterface(slider);
}

void ChainTabs(QWidget* window, const QList<QWidget*>& controls)
{
    QWidget* previous = window->focusPolicy() & Qt::TabFocus ? window : nullptr;
    for (QWidget* control : controls) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
