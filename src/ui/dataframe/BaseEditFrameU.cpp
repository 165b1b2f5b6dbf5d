#include "BaseEditFrameU.h"

#include "model/BaseObjectsU.h"

#include <QLineEdit>

namespace {

// The edit frame a widget belongs to: its nearest enclosing one.
TBaseEditFrame *eigenerRahmen(QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<TBaseEditFrame *>(w))
            return frame;
    }
    return nullptr;
}

} // namespace

void TBaseEditFrame::SetEditsEnabled(bool Enabled)
{
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (eigenerRahmen(edit) == this)
            edit->setEnabled(Enabled);
    }
    for (TBaseEditFrame *frame : findChildren<TBaseEditFrame *>()) {
        if (eigenerRahmen(frame) == this)
            frame->SetEditsEnabled(Enabled);
    }
}

void TBaseEditFrame::DisposeObject()
{
    delete FData;
    FData = nullptr;
}
