/*
 * Wraps the system's accessible object for an edit box in one that replaces only the box's name.
 * answerAccessibleEdit makes the wrapper and turns it into a WM_GETOBJECT answer; later a client's
 * get_accName sends kSpokenNameQuery to the box, whose window procedure fills in the name. The
 * wrapper keeps no copy of the name, so a changed name is heard at the next call. It lives by its
 * reference count and can outlast the box, which is why the name query checks the window first.
 */
#include "ui/win32/ControlNames.h"

#include <oleacc.h>

namespace installer {

namespace {

// Everything as the system's object answers it, but the name of the box itself.
class NamedEdit final : public IAccessible {
  public:
    // Takes over the caller's reference to `standard` without adding one; the destructor gives it
    // back.
    NamedEdit(HWND edit, IAccessible* standard) : edit_(edit), standard_(standard) {}
    NamedEdit(const NamedEdit&) = delete;
    NamedEdit& operator=(const NamedEdit&) = delete;

    // These three interfaces must lead to the wrapper: passed on, they would hand the client the
    // system's object, and with it the system's name.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // This reference belongs to the caller, who has to release it.
            AddRef();
            return S_OK;
        }
        // The window behind it (IOleWindow) and the like, as the system's object has them.
        return standard_->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        // Read from the local copy, because the member is gone after the delete.
        return ULONG(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 argument);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // Only the box itself (CHILDID_SELF) has the installer's name; a child element keeps the
        // system's answer.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return standard_->get_accName(child, name);
        if (!name)
            return E_INVALIDARG;
        *name = nullptr;
        // SendMessageW returns only after the box has handled the query, so a string on this stack
        // lives long enough. The bare pointer works only within one process.
        std::wstring spoken;
        // A destroyed box, or one whose id the window no longer knows (the query then answers 0),
        // is reported as disconnected rather than as nameless.
        if (!IsWindow(edit_) ||
            !SendMessageW(edit_, kSpokenNameQuery, 0, reinterpret_cast<LPARAM>(&spoken)))
            return CO_E_OBJNOTCONNECTED;
        // No name was given yet, or an empty one: S_FALSE with a null string tells the client so
        // without an error.
        if (spoken.empty())
            return S_FALSE;
        *name = SysAllocStringLen(spoken.data(), UINT(spoken.size()));
        // The client owns the string and frees it; null here means the allocation failed.
        return *name ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    // Reaches the system's object only: get_accName goes on answering with the installer's name
    // for the box.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    // Private, so that the object can end only through Release.
    ~NamedEdit() { standard_->Release(); }

    // Starts at 1, the creator's own reference, which answerAccessibleEdit drops.
    LONG references_ = 1;
    HWND edit_;
    IAccessible* standard_;
};

} // namespace

LRESULT answerAccessibleEdit(HWND edit, WPARAM wParam, LPARAM lParam) {
    // Object ids are 32-bit and negative, so only the low half is compared: OBJID_CLIENT is -4,
    // and an lParam of 0xFFFFFFFC matches whether or not it was sign-extended to 64 bits.
    if (LONG(lParam) != OBJID_CLIENT)
        return 0;
    void* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(edit, OBJID_CLIENT, __uuidof(IAccessible), &standard)))
        return 0;
    auto* named = new NamedEdit(edit, static_cast<IAccessible*>(standard));
    // If this fails it returns an error code and keeps no reference; the Release below then
    // deletes the wrapper and, with it, releases the system's object.
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, named);
    named->Release(); // the answer holds its own reference
    return answer;
}

} // namespace installer
