package org.pellora.bridge;

/**
 * The Android side's way into the game's scene: the named operation of a named
 * scene object, with one text. Safe from any thread; the game runs the call on
 * its own main thread at the start of its next frame.
 */
public final class PelloraBridge {
    private PelloraBridge() {}

    /** Null or empty names are refused by the game and logged there. */
    public static native void sendMessage(String objectName, String op, String text);
}
