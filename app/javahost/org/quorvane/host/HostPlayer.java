package org.quorvane.host;

/**
 * The player side of the host: where the game finds the current host activity, and the native
 * entry through which the host sends a text message to a named object of the game's scene.
 */
public final class HostPlayer {
    /** The host activity the game calls; set by whoever starts the host. */
    public static volatile HostActivity currentActivity;

    private HostPlayer() {}

    /** Hands a message to the game's queue; the game delivers it on its main thread next frame. */
    public static native void SendMessage(long queue, String objectName, String methodName, String message);
}
