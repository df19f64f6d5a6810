package org.pellora.test;

/** A class whose constructor throws. */
public final class FailingConstructor {
    public FailingConstructor() {
        throw new UnsupportedOperationException("not on this device");
    }
}
