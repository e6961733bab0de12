/*
 * Watches and drives another program's window through its own X connection. open connects and
 * finds the window, watch sets up an image in memory shared with the server, and grab refills that
 * image for takeReference, which keeps a copy, and changed, which compares against it. focus and
 * pressKey send input the other way. open must succeed before anything else is called, and watch
 * before a reference is taken.
 */
#include "WindowProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace {

// The header keeps its handles as void* so that it needs no Xlib include; they get their type back
// here.
Display* displayOf(void* display)
{
    return static_cast<Display*>(display);
}

// The first window below `parent` whose name is `title`, depth first.
Window findWindow(Display* display, Window parent, const std::string& title)
{
    char* name = nullptr;
    // The window itself is tested before its children, and only a whole-name match counts.
    if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
        const bool found = title == name;
        XFree(name);
        if (found) {
            return parent;
        }
    }
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) != 0) {
        // 0 is no window's id, so it doubles as "not found yet" and stops the loop at the first
        // hit.
        for (unsigned int i = 0; i < count && found == 0; i++) {
            found = findWindow(display, children[i], title);
        }
        // Xlib allocates the child list, and the caller has to free it.
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

// A request the server refuses (focus to a window not yet shown) is no reason to end the bench.
int ignoreError(Display*, XErrorEvent*)
{
    // Xlib ignores the returned value; what matters is that the handler returns, since the default
    // one ends the process.
    return 0;
}

} // namespace

WindowProbe::~WindowProbe()
{
    Display* d = displayOf(display);
    XShmSegmentInfo* shm = static_cast<XShmSegmentInfo*>(segment);
    if (shm != nullptr) {
        XShmDetach(d, shm);
        shmdt(shm->shmaddr);
        delete shm;
    }
    if (image != nullptr) {
        XDestroyImage(static_cast<XImage*>(image));
    }
    // Closed last, because detaching the segment above still goes through this connection.
    if (d != nullptr) {
        XCloseDisplay(d);
    }
}

bool WindowProbe::open(const std::string& title, std::string* why)
{
    Display* d = XOpenDisplay(nullptr);
    // Stored before the checks, so the destructor closes the connection even when open fails
    // further down.
    display = d;
    if (d == nullptr) {
        *why = "no X display";
        return false;
    }
    // The handler applies to the whole process, not to this connection alone.
    XSetErrorHandler(ignoreError);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor) || !XShmQueryExtension(d)) {
        *why = "the X server has no XTest or no XShm";
        return false;
    }
    window = findWindow(d, DefaultRootWindow(d), title);
    if (window == 0) {
        *why = "no window named " + title;
        return false;
    }
    return true;
}

bool WindowProbe::watch(int x, int y, int width, int height, std::string* why)
{
    Display* d = displayOf(display);
    XWindowAttributes attributes = {};
    XGetWindowAttributes(d, window, &attributes);
    XShmSegmentInfo* shm = new XShmSegmentInfo{};
    segment = shm;
    // This makes only the image's description, without pixels; the memory comes from the segment
    // below.
    XImage* xImage = XShmCreateImage(d, attributes.visual, static_cast<unsigned int>(attributes.depth), ZPixmap,
                                     nullptr, shm, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    image = xImage;
    if (xImage == nullptr) {
        *why = "XShmCreateImage failed";
        return false;
    }
    // The size follows the server's own line length, padding included: 400 bytes a line over 50
    // lines asks for 20,000 bytes.
    shm->shmid = shmget(IPC_PRIVATE, static_cast<size_t>(xImage->bytes_per_line) * xImage->height, IPC_CREAT | 0600);
    shm->shmaddr = xImage->data = static_cast<char*>(shmat(shm->shmid, nullptr, 0));
    shm->readOnly = False;
    XShmAttach(d, shm);
    // Waits until the server has handled the attach, so the removal mark below comes after it.
    XSync(d, False);
    // Gone once both sides have let go, whatever ends the bench.
    shmctl(shm->shmid, IPC_RMID, nullptr);
    left = x;
    top = y;
    return true;
}

void WindowProbe::focus(int x, int y)
{
    Display* d = displayOf(display);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTest moves the pointer in root window coordinates, so the point inside the window is
    // translated first.
    XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, -1, rootX, rootY, CurrentTime);
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
}

bool WindowProbe::grab()
{
    XImage* xImage = static_cast<XImage*>(image);
    // Without a watched image nothing is asked of the server. Each grab overwrites the pixels of
    // the one before.
    return xImage != nullptr && XShmGetImage(displayOf(display), window, xImage, left, top, AllPlanes) != 0;
}

bool WindowProbe::takeReference()
{
    if (!grab()) {
        return false;
    }
    const XImage* xImage = static_cast<XImage*>(image);
    // A copy, because the next grab writes into the same shared memory.
    reference.assign(xImage->data, xImage->data + static_cast<size_t>(xImage->bytes_per_line) * xImage->height);
    return true;
}

bool WindowProbe::changed()
{
    // One differing byte is enough. A failed grab counts as no change.
    return grab() && std::memcmp(static_cast<XImage*>(image)->data, reference.data(), reference.size()) != 0;
}

void WindowProbe::pressKey(const char* name, bool down)
{
    Display* d = displayOf(display);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, XStringToKeysym(name)), down ? True : False, CurrentTime);
    // Sends the event at once instead of leaving it in Xlib's buffer; it does not wait for an
    // answer.
    XFlush(d);
}
