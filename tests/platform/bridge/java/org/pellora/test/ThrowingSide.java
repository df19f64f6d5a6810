package org.pellora.test;

/** An Android side that fails in every way the bridge must survive. */
public final class ThrowingSide {
    public ThrowingSide() {}

    public void invoke(String text) {
        throw new IllegalStateException("boom: " + text);
    }
}
