/*
 * Places dialogs and common dialogs on screen by the mode in DialogPositionMode, and routes Enter
 * and Escape in spin boxes to a dialog's close. The pure functions CalcCenteredPos,
 * CalcDialogPlacement and CalcCommonDialogPos work only on sizes and rectangles. PositionDialog
 * and PositionCommonDialog feed them the frames of the owner and of the main form registered
 * through SetApplicationMainForm, plus the primary screen, then move the widget. CenterMessageDlg
 * hands PositionDialog to the message hook as its placement step.
 */
#include "math/CenterDlg.h"

#include "math/CenterErrorMsgDlg.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QWidget>

TDialogPosition DialogPositionMode = dpSpecifiedFormCenter;
bool CenterCommonDialogs = true;

namespace {

// A QPointer becomes null once the form is destroyed, so ApplicationMainForm then returns null and
// placement falls back as if no main form were set.
QPointer<QWidget>& mainFormPointer() {
    static QPointer<QWidget> form;
    return form;
}

QRect screenRect() {
    QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen this is an empty rectangle. CalcCenteredPos then refuses any area,
    // because the screen width is not positive.
    return s ? s->geometry() : QRect();
}

QRect desktopRect() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualGeometry() : QRect();
}

// The form's frame on the screen. A form inside another (a graph window in the main
// window's work area) has its frame in its parent's coordinates.
std::optional<QRect> frameOf(QWidget* w) {
    if (!w) return std::nullopt;
    QRect frame = w->frameGeometry();
    if (!w->isWindow() && w->parentWidget())
        frame.moveTopLeft(w->parentWidget()->mapToGlobal(frame.topLeft()));
    return frame;
}

QPoint centreIn(const QRect& area, QSize size) {
    int left = area.left() + (area.width() - size.width()) / 2;
    int top = area.top() + (area.height() - size.height()) / 2;
    // A dialog larger than the area still keeps its title bar reachable.
    return {std::max(left, area.left()), std::max(top, area.top())};
}

// Centring over a rectangle by the shared rule; nullopt when the rule refuses.
std::optional<QPoint> centreOver(QSize form, const QRect& area, QSize screen) {
    int left = 0, top = 0;
    if (!CalcCenteredPos(form.width(), form.height(), area.left(), area.top(), area.width(), area.height(),
                         screen.width(), screen.height(), left, top))
        return std::nullopt;
    return QPoint(left, top);
}

// One axis of the centring rule.
int centredCoordinate(int size, int areaStart, int areaSize, int screenSize) {
    // Centres on the area, then pulls back inside a screen taken to start at 0. Example: size 400,
    // area start 1700, area size 200, screen 1920 gives 1600; 1600 + 400 exceeds 1920, so pos
    // becomes 1920 - 400 - 10 = 1510.
    int pos = areaStart + (areaSize - size) / 2;
    if (pos + size > screenSize) pos = screenSize - size - 10;
    if (pos < 0) pos = 10;
    return pos;
}

bool isSpinEdit(QWidget* w) {
    if (!w) return false;
    if (qobject_cast<QSpinBox*>(w)) return true;
    // The editor inside a spin box may hold the focus itself.
    return qobject_cast<QSpinBox*>(w->parentWidget()) != nullptr;
}

} // namespace

void SetApplicationMainForm(QWidget* form) {
    mainFormPointer() = form;
}

QWidget* ApplicationMainForm() {
    return mainFormPointer().data();
}

bool CalcCenteredPos(int FormWidth, int FormHeight, int AreaLeft, int AreaTop, int AreaWidth, int AreaHeight,
                     int ScreenWidth, int ScreenHeight, int& Left, int& Top) {
    if (FormWidth <= 0 || FormHeight <= 0 || AreaWidth <= 0 || AreaHeight <= 0) return false;
    if (ScreenWidth <= 0 || ScreenHeight <= 0) return false;
    // A form at least as wide or tall as the screen is refused. This keeps screenSize - size - 10
    // from being far below zero.
    if (FormWidth >= ScreenWidth || FormHeight >= ScreenHeight) return false;
    Left = centredCoordinate(FormWidth, AreaLeft, AreaWidth, ScreenWidth);
    Top = centredCoordinate(FormHeight, AreaTop, AreaHeight, ScreenHeight);
    return true;
}

TDialogPlacement CalcDialogPlacement(TDialogPosition Mode, QSize Form, std::optional<QRect> Owner,
                                     std::optional<QRect> MainForm, QSize Screen) {
    TDialogPlacement out;
    std::optional<QRect> area;
    switch (Mode) {
    case dpScreenCenter:
        out.Kind = TDialogPlacement::ScreenCenter;
        return out;
    case dpDesktopCenter:
        out.Kind = TDialogPlacement::DesktopCenter;
        return out;
    case dpMainFormCenter:
        area = MainForm;
        break;
    // The owner's frame wins, and the main form is used only when no owner is given.
    case dpSpecifiedFormCenter:
        area = Owner ? Owner : MainForm;
        break;
    default:
        // Unknown modes return the placement as default-constructed, untouched by this function.
        return out;
    }
    // With no area, or when the rule refuses, the dialog is centred on the screen instead.
    out.Kind = TDialogPlacement::ScreenCenter;
    if (area) {
        if (auto pos = centreOver(Form, *area, Screen)) {
            out.Kind = TDialogPlacement::At;
            out.Pos = *pos;
        }
    }
    return out;
}

std::optional<QPoint> CalcCommonDialogPos(TDialogPosition Mode, QSize Dialog, std::optional<QRect> Owner,
                                          std::optional<QRect> MainForm, QRect Screen, QRect Desktop) {
    auto overArea = [&](const QRect& a) -> std::optional<QPoint> {
        int left = 0, top = 0;
        // Centres inside the rectangle alone, with the rectangle's own size as the screen, then
        // shifts by its origin. Example: a 400 x 300 dialog on a 1920 x 1080 screen at the origin
        // lands at 760, 390. A dialog as large as the rectangle gives nullopt.
        if (!CalcCenteredPos(Dialog.width(), Dialog.height(), 0, 0, a.width(), a.height(), a.width(),
                             a.height(), left, top))
            return std::nullopt;
        return QPoint(a.left() + left, a.top() + top);
    };
    switch (Mode) {
    case dpScreenCenter:
        return overArea(Screen);
    case dpDesktopCenter:
        return overArea(Desktop);
    case dpMainFormCenter:
        if (!MainForm) return overArea(Screen);
        return centreOver(Dialog, *MainForm, Screen.size());
    case dpSpecifiedFormCenter:
        if (Owner) return centreOver(Dialog, *Owner, Screen.size());
        if (MainForm) return centreOver(Dialog, *MainForm, Screen.size());
        return overArea(Screen);
    default:
        return std::nullopt;
    }
}

void PositionDialog(QWidget* Form, QWidget* OwnerForm) {
    if (!Form) return;
    try {
        // A form never resized explicitly takes its contents' size first, so centring uses the
        // size it will actually show at.
        if (!Form->testAttribute(Qt::WA_Resized)) Form->adjustSize();
        TDialogPlacement p = CalcDialogPlacement(DialogPositionMode, Form->size(), frameOf(OwnerForm),
                                                 frameOf(ApplicationMainForm()), screenRect().size());
        switch (p.Kind) {
        case TDialogPlacement::ScreenCenter:
            Form->move(centreIn(screenRect(), Form->size()));
            break;
        case TDialogPlacement::DesktopCenter:
            Form->move(centreIn(desktopRect(), Form->size()));
            break;
        case TDialogPlacement::At:
            Form->move(p.Pos);
            break;
        case TDialogPlacement::Unchanged:
            break;
        }
    } catch (...) {
        // Any failure while placing still leaves the form centred on the whole desktop.
        Form->move(centreIn(desktopRect(), Form->size()));
    }
}

void PositionCommonDialog(QWidget* Dialog, QWidget* OwnerForm) {
    if (!CenterCommonDialogs || !Dialog) return;
    try {
        // The frame size, title bar included, is centred here, where PositionDialog centres the
        // client size.
        QSize size = Dialog->frameGeometry().size();
        if (auto pos = CalcCommonDialogPos(DialogPositionMode, size, frameOf(OwnerForm),
                                           frameOf(ApplicationMainForm()), screenRect(), desktopRect()))
            Dialog->move(*pos);
    } catch (...) {
        // The dialog stays where the platform put it.
    }
}

int CenterMessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                     QWidget* OwnerForm) {
    TMessageRequest request;
    request.Text = Msg;
    request.Type = DlgType;
    request.Buttons = Buttons;
    request.HelpContext = HelpCtx;
    request.Owner = OwnerForm;
    // The owner is held weakly because placement runs later, inside the hook. If the owner is gone
    // by then, data() is null and PositionDialog uses the main form.
    QPointer<QWidget> owner = OwnerForm;
    request.Place = [owner](QWidget& dialog) { PositionDialog(&dialog, owner.data()); };
    return UiHook().MessageDlg(request);
}

bool DialogEnterEscKey(QDialog* Form, int& Key) {
    // Only Enter (13) and Escape (27) are handled, and only while the active dialog's focus is in
    // a spin box. Other keys pass on to normal handling.
    if (Key != 13 && Key != 27) return false;
    if (!Form || !Form->isActiveWindow()) return false;
    if (!isSpinEdit(Form->focusWidget())) return false;
    int result = Key == 13 ? mrOk : mrCancel;
    // Zeroing the key tells the caller it was consumed.
    Key = 0;
    Form->done(result);
    return true;
}

bool DialogEnterEscKey(QDialog* Form, QKeyEvent* Event) {
    if (!Event) return false;
    int key = 0;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 13;
        break;
    case Qt::Key_Escape:
        key = 27;
        break;
    default:
        return false;
    }
    if (!DialogEnterEscKey(Form, key)) return false;
    // The event is accepted only when the dialog was closed, so unhandled keys keep propagating.
    Event->accept();
    return true;
}

void ShowTooManyFunctionsMsg(int Max) {
    CenterMessageDlg("This window can not accept more than " + std::to_string(Max) + " functions.", mtError,
                     {mbOK}, 0, nullptr);
}

void ShowOutOfMemoryError() {
    try {
        // Errors while showing the message are swallowed, so reporting a failure never throws to
        // the caller.
        ShowCenterErrorMsg("Out of memory error", nullptr);
    } catch (...) {
    }
}

void ShowUnknownError() {
    try {
        ShowCenterErrorMsg("Unknown error", nullptr);
    } catch (...) {
    }
}
