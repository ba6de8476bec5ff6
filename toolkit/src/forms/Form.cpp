/*
 * Describes the published properties and events of TForm for the class-info system, then registers
 * the class and supplies a constructor that only passes the owner on. StaticClassInfo chains to
 * the inherited class info, so the base entries come before these. Entries with getter and setter
 * pointers bind TForm accessors. Entries named alone through Publish carry no accessors here. A
 * Default or NoDefault call applies to the entry just before it in the chain.
 */
#include "qmx/toolkit/Form.h"

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/MainMenu.h"

namespace qmx {

const TClassInfo& TForm::StaticClassInfo() {
    // The function-local static is built once, on first call, and C++ makes that first
    // initialization thread-safe. Calling inherited::StaticClassInfo() inside the initializer
    // guarantees the parent description exists before this one. BorderIcons stores its default as
    // the bit set of the three listed icons, which is why it also needs an explicit type name.
    static const TClassInfo info =
        TClassInfoBuilder<TForm>("TForm", &inherited::StaticClassInfo())
            .Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl)
            .Property("AutoScroll", &TForm::AutoScroll, &TForm::SetAutoScroll).Default(true)
            .Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons).Type("TBorderIcons")
                .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits())
            .Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable)
            .Publish("Caption")
            .Publish("ClientHeight")
            .Publish("ClientWidth")
            .Publish("Color").Default(clBtnFace)
            .Publish("Enabled")
            .Publish("Font")
            .Property("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(fsNormal)
            .Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false)
            .Property("Menu", &TForm::Menu, &TForm::SetMenu)
            .Property("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder).Default(false)
            .Publish("ParentFont").Default(false)
            .Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch).NoDefault()
            .Publish("PopupMenu")
            .Property("Position", &TForm::Position, &TForm::SetPosition).Default(poDesigned)
            .Property("Scaled", &TForm::Scaled, &TForm::SetScaled).Default(true)
            .Publish("ShowHint")
            .Property("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight).NoDefault()
            .Publish("Visible").Default(false)
            .Property("WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(wsNormal)
            .Property("OnActivate", &TForm::OnActivate)
            .Publish("OnClick")
            .Property("OnClose", &TForm::OnClose)
            .Property("OnCloseQuery", &TForm::OnCloseQuery)
            .Property("OnCreate", &TForm::OnCreate)
            .Publish("OnDblClick")
            .Property("OnDeactivate", &TForm::OnDeactivate)
            .Property("OnDestroy", &TForm::OnDestroy)
            .Property("OnHide", &TForm::OnHide)
            .Publish("OnKeyDown")
            .Publish("OnKeyPress")
            .Publish("OnKeyUp")
            .Publish("OnMouseDown")
            .Publish("OnMouseMove")
            .Publish("OnMouseUp")
            .Publish("OnResize")
            .Property("OnShow", &TForm::OnShow)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TForm);

// Adds no state of its own. Everything is set up by TCustomForm with the given owner.
TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

} // namespace qmx
