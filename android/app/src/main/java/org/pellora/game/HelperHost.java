package org.pellora.game;

/**
 * What the helper needs of the app around it. The activity installs the real
 * one (logcat, the vibrator, the share sheet); tests install their own.
 */
public interface HelperHost {
    /** A line for the app's log. */
    void log(String line);

    /** Every message from the game, exactly as it was sent. */
    void onMessage(String text);

    /** A short buzz, in milliseconds. */
    void vibrate(long milliseconds);

    /** Offers the held screenshot, with the text, to the system's share sheet. */
    void share(String text);

    /** Logs to standard output: the host until the app installs its own. */
    HelperHost CONSOLE = new HelperHost() {
        @Override public void log(String line) { System.out.println("[AndroidHelper] " + line); }
        @Override public void onMessage(String text) { log("message: " + text); }
        @Override public void vibrate(long milliseconds) { log("vibrate " + milliseconds + " ms"); }
        @Override public void share(String text) { log("share: " + text); }
    };
}
